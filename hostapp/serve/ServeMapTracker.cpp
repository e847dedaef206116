// Rendering the map for the page only when a moved copy of the last rendering will not do.
#include "ServeMapTracker.h"

#include <cmath>

namespace {

// Offsets are differences of doubles, so equal moves may differ in the last digits. The slack is
// 1e-9 for a near zero and about 1e-6 for a near 1000.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * (1.0 + std::fabs(a)); }

// The points the page's copy holds of an object: a text's anchor, a line's points.
const QoPoint3D* Points(const QoFeatureData& f, size_t* pCount) {
    if (f.cls == QoFeatureClass::Annotation) {
        *pCount = 1;
        return &f.position;
    }
    *pCount = f.points.size();
    return f.points.data();
}

}  // namespace

// Walks the uncommitted objects side by side with m_aFollowing, so the same handles must come in
// the same order. On false, *pX and *pY may already hold the offset of an earlier point and mean
// nothing.
bool CServeMapTracker::MovedTogether(const std::vector<const QoFeatureData*>& objects, double* pX,
                                     double* pY) const {
    size_t k = 0;
    bool first = true;
    for (const QoFeatureData* f : objects) {
        if (f->committed) continue;
        if (k >= m_aFollowing.size() || m_aFollowing[k].handle != f->handle) return false;
        const std::vector<QoPoint3D>& was = m_aFollowing[k++].points;
        size_t n = 0;
        const QoPoint3D* now = Points(*f, &n);
        if (n != was.size()) return false;
        for (size_t j = 0; j < n; ++j) {
            const double dx = now[j].x - was[j].x, dy = now[j].y - was[j].y;
            // The first point sets the offset that the other points must share; z is not compared.
            if (first) {
                *pX = dx;
                *pY = dy;
                first = false;
            } else if (!Near(dx, *pX) || !Near(dy, *pY)) {
                return false;
            }
        }
    }
    if (first) *pX = *pY = 0.0;
    // Followers left over mean that an object has since been committed or removed.
    return k == m_aFollowing.size();
}

std::shared_ptr<const std::string> CServeMapTracker::Update(const CQuokkaMapControl& map,
                                                            bool bForce) {
    const std::vector<const QoFeatureData*> objects = map.Objects();
    size_t committed = 0;
    for (const QoFeatureData* f : objects) committed += f->committed ? 1 : 0;
    double dx = 0.0, dy = 0.0;
    // Committed objects are compared by number alone, so a caller that may have changed one in
    // place has to pass bForce.
    if (!bForce && m_nVersion > 0 && objects.size() == m_nObjects && committed == m_nCommitted &&
        MovedTogether(objects, &dx, &dy)) {
        m_dX = dx;
        m_dY = dy;
        return nullptr;
    }
    // The points are replaced only here, at a rendering, so that later offsets count from that
    // rendering and not from the last call.
    m_aFollowing.clear();
    for (const QoFeatureData* f : objects) {
        if (f->committed) continue;
        size_t n = 0;
        const QoPoint3D* p = Points(*f, &n);
        m_aFollowing.push_back({f->handle, std::vector<QoPoint3D>(p, p + n)});
    }
    m_nObjects = objects.size();
    m_nCommitted = committed;
    m_dX = m_dY = 0.0;
    ++m_nVersion;
    return std::make_shared<const std::string>(map.RenderSvg(true));
}
