#pragma once
// The program's resource files (the attention sound, the update installer, ...), found from the
// executable and never from the working directory: "<exe dir>/../share/kestrovane/" (an installed
// program) first, then "<exe dir>/resources/" (the build tree).
#include <wx/string.h>

// The full path of the resource `name` (a plain file name) for the running executable; empty when
// neither folder holds a regular file of that name.
wxString FindResource(const wxString& name);
// The same for a given executable folder.
wxString FindResourceFor(const wxString& name, const wxString& exeDir);

// The attention sound (ding.wav) of the running executable; empty when there is none. The one
// lookup of the sound for the main window and the chat.
wxString AttentionSoundPath();
