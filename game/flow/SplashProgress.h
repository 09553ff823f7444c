// The splash screen's progress bar: fills from the left over the splash wait, in real time.
#pragma once

#include "platform/Component.h"

namespace salon {

class Transform;

class SplashProgress : public Component {
    SALON_COMPONENT(SplashProgress, Component)
public:
    Transform* _fill = nullptr;  // a bar sprite with a centred pivot, full length at scale x 1
    float _seconds = 3;
    float _length = 8;  // world length of the full bar

protected:
    void Start() override;
    void Update() override;

private:
    double _start = 0;
    float _baseX = 0;
};

}  // namespace salon
