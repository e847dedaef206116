// Everything the toolkit stand-in offers a module, in one include.
#pragma once

#include "toolkit/app.h"
#include "toolkit/button.h"
#include "toolkit/ddx.h"
#include "toolkit/dialog.h"
#include "toolkit/edit.h"
#include "toolkit/filedlg.h"
#include "toolkit/files.h"
#include "toolkit/gdi.h"
#include "toolkit/listctrl.h"
#include "toolkit/messages.h"
#include "toolkit/msgbox.h"
#include "toolkit/object.h"
#include "toolkit/resources.h"
#include "toolkit/tooltip.h"
#include "toolkit/types.h"
#include "toolkit/wnd.h"
