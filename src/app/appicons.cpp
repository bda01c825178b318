#include "app/appicons.h"

#include <wx/icon.h>

#include "resources/kestrovane_icon_16.xpm"
#include "resources/kestrovane_icon_32.xpm"
#include "resources/kestrovane_icon_48.xpm"

wxIconBundle MakeWindowIcons()
{
    wxIconBundle bundle;
    bundle.AddIcon(wxIcon(kestrovane_icon_48));
    bundle.AddIcon(wxIcon(kestrovane_icon_32));
    bundle.AddIcon(wxIcon(kestrovane_icon_16));
    return bundle;
}
