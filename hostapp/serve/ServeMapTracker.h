// What the page needs to show the map: its SVG, rendered again only when the map changed
// other than by the objects not yet committed all moving by one offset (a chart following
// the pointer), and that offset since the last rendering, which the page applies to the
// SVG's <g id="following"> group itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gis/quokka.h"

class CServeMapTracker {
public:
    // The new SVG (UTF-8) when the map must be rendered again (always with bForce), or null
    // when the page's copy moved by Offset() shows it.
    std::shared_ptr<const std::string> Update(const CQuokkaMapControl& map, bool bForce);
    // Counts the renderings, from 1.
    uint64_t Version() const { return m_nVersion; }
    // How far the uncommitted objects have moved since the rendering, in map units.
    double OffsetX() const { return m_dX; }
    double OffsetY() const { return m_dY; }

private:
    struct CFollowing {
        int32_t handle = 0;
        std::vector<QoPoint3D> points;
    };
    bool MovedTogether(const std::vector<const QoFeatureData*>& objects, double* pX,
                       double* pY) const;
    uint64_t m_nVersion = 0;
    size_t m_nObjects = 0, m_nCommitted = 0;
    std::vector<CFollowing> m_aFollowing;
    double m_dX = 0.0, m_dY = 0.0;
};
