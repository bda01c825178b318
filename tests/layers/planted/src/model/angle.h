#pragma once
#include <widgets/picture.h>
