// Reference counting shared by the device interface objects.
#pragma once

#include "d3d8.h"

template <class Interface>
class RefCounted : public Interface {
public:
    UINT AddRef() override { return ++references_; }
    UINT Release() override {
        const UINT left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    UINT references_ = 1;
};
