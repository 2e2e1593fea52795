// Wrappers that own one GDI pen or brush, made on demand from a colour; the ladder's caches hold them.
#pragma once

#include <utility>

#include "platform/gdi/gdi_types.h"

// One GDI object of handle type H, or none; deleted when replaced or when the wrapper goes.
template <class H>
class CGDIObject {
public:
    using Handle = H;

    CGDIObject() = default;
    CGDIObject(const CGDIObject&) = delete;
    CGDIObject& operator=(const CGDIObject&) = delete;
    CGDIObject(CGDIObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ~CGDIObject() { Delete(); }

    H Get() const { return handle_; }
    void Delete();

protected:
    H Keep(H handle)
    {
        Delete();
        return handle_ = handle;
    }

private:
    H handle_ = nullptr;
};

class CGDIPenEx : public CGDIObject<HPEN> {
public:
    // A solid pen of the width (0: the cosmetic one-pixel pen) in the colour, replacing the old one.
    HPEN Create(COLORREF colour, int width);
};

class CGDIBrush : public CGDIObject<HBRUSH> {
public:
    // A solid brush of the colour, replacing the old one; brushes have no width.
    HBRUSH Create(COLORREF colour, int width);
};
