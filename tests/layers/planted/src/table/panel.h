#pragma once
#include "chat/line.h"
