// Wrappers that own one GDI pen or brush, made on demand from a colour; the ladder's caches hold them.
#pragma once

#include <utility>

#include "platform/gdi/gdi_types.h"

class CGDIPenEx {
public:
    using Handle = HPEN;

    CGDIPenEx() = default;
    CGDIPenEx(const CGDIPenEx&) = delete;
    CGDIPenEx& operator=(const CGDIPenEx&) = delete;
    CGDIPenEx(CGDIPenEx&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ~CGDIPenEx() { Delete(); }

    // A solid pen of the width (0: the cosmetic one-pixel pen) in the colour, replacing the old one.
    HPEN Create(COLORREF colour, int width);
    HPEN Get() const { return handle_; }
    void Delete();

private:
    HPEN handle_ = nullptr;
};

class CGDIBrush {
public:
    using Handle = HBRUSH;

    CGDIBrush() = default;
    CGDIBrush(const CGDIBrush&) = delete;
    CGDIBrush& operator=(const CGDIBrush&) = delete;
    CGDIBrush(CGDIBrush&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ~CGDIBrush() { Delete(); }

    // A solid brush of the colour, replacing the old one; brushes have no width.
    HBRUSH Create(COLORREF colour, int width);
    HBRUSH Get() const { return handle_; }
    void Delete();

private:
    HBRUSH handle_ = nullptr;
};
