// The module's resources (what its resource script would hold): the dialog templates.
// The drawing run puts them in effect while the dialogs run.
#pragma once

#include "toolkit/resources.h"

CResourceSet& ModuleResources();
