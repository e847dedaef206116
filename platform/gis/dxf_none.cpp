// The map as a DXF drawing, in a build without dxflib: there is no writer, and asking for
// one is a fault of the caller (JXTP_NO_DXF_WRITER tells callers), not a file to write.
#include <stdexcept>

#include "gis/quokka.h"

std::string CQuokkaMapControl::RenderDxf() const {
    throw std::logic_error("this build has no DXF writer (dxflib is Linux-only)");
}
