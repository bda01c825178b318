#  include   "./../app/frame.h"
#include "card.h"
