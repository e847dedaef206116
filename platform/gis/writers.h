// Inside the GIS stand-in: the map dump and the SVG picture with the threads they use set by
// the caller (tests and measurements); the map control's writers use the defaults.
#pragma once

#include "gis/blocks.h"
#include "gis/objects.h"

namespace qostub {

bool QoWriteDump(const QoMapState& state, const QoTextSink& sink, const QoWriterThreads& how);
bool QoWriteSvg(const QoMapState& state, const QoTextSink& sink, bool bGroupUncommitted,
                const QoWriterThreads& how);

}  // namespace qostub
