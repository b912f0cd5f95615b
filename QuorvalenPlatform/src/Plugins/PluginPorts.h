#pragma once

#include <lilv/lilv.h>

namespace qv {

// The port classes and designations a host asks about, made once per use of a world.
struct PortClasses {
    explicit PortClasses(LilvWorld* world);
    ~PortClasses();
    PortClasses(const PortClasses&) = delete;
    PortClasses& operator=(const PortClasses&) = delete;

    LilvNode* input;
    LilvNode* output;
    LilvNode* audio;
    LilvNode* control;
    LilvNode* cv;
    LilvNode* atom;
    LilvNode* optional;
    LilvNode* enabled;
    LilvNode* toggled;
    LilvNode* integer;
    LilvNode* enumeration;
    LilvNode* logarithmic;
};

struct PortCounts {
    int audioInputs = 0;
    int audioOutputs = 0;
    int atomInputs = 0;
};

PortCounts countPorts(const LilvPlugin* plugin, const PortClasses& classes);

} // namespace qv
