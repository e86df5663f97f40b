// The five view values the frame renderer draws the selected object with.
#pragma once

struct CameraState {
    float rotY = 0.0f;  // radians about Y
    float rotX = 0.0f;  // radians about X
    float zoom = 6.0f;  // uniform scale
    float panX = 0.0f;  // device units
    float panY = 0.0f;  // device units
};
