#include "../../widgets/picture.h"
#include "../card.h"
#include <wx/string.h>
