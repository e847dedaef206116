// A point in map units. The chart always uses z = 0.
#pragma once

struct Point3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
