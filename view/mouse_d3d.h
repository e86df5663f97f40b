// Camera controller: turns pointer coordinates over the 3D panel into the
// five view values (two rotations, zoom, two pans). Each value is an
// independent accumulator with its own last coordinate and drag flag; the
// first call of a drag only records the coordinate.
#pragma once

#include <cstdint>

class MouseD3D {
public:
    MouseD3D(float spinFactor, float zoom);

    // Each feeds one client coordinate to its accumulator and returns the
    // accumulator's new value.
    float DragRotY(int x);
    float DragRotX(int y);
    float DragZoom(int y);
    float DragPanX(int x);
    float DragPanY(int y);

    void SetSpinFactor(float spinFactor);
    // Ends the drag of all five accumulators; values and coordinates stay.
    void EndDrag();
    // Ends every drag and puts all values and coordinates back to 0.
    void ResetCamera();
    // Sets the zoom and ends its drag alone.
    void SetZoom(float z);

private:
    float rotY;
    float rotX;
    float zoom;
    std::int32_t rotYPos;
    std::int32_t rotXPos;
    std::int32_t zoomPos;
    float panX;
    float panY;
    std::int32_t panXPos;
    std::int32_t panYPos;
    bool rotYDrag;
    bool rotXDrag;
    bool zoomDrag;
    bool panXDrag;
    bool panYDrag;
    float spinFactor;
};
