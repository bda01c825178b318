#pragma once
#include <model/card.h>
#include "../widgets/picture.h"
