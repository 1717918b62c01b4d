#pragma once
#include <QString>

// The file in which the wizard keeps the user's choices between runs:
// wizard.ini in the "velkar" folder of the user's config folder
// ($XDG_CONFIG_HOME, by default ~/.config), never beside the program, which
// may be installed where the user cannot write. Deleting it resets them.
QString RememberedChoicesFile();
