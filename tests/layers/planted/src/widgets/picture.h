#pragma once
#include "widgets/picture.h"
#include "model/card.h"
#include "app/frame.h"
