#include "grid/GDIObjects.h"

#include "platform/gdi/gdi.h"

HPEN CGDIPenEx::Create(COLORREF colour, int width)
{
    Delete();
    handle_ = CreatePen(PS_SOLID, width, colour);
    return handle_;
}

void CGDIPenEx::Delete()
{
    if (handle_)
        DeleteObject(std::exchange(handle_, nullptr));
}

HBRUSH CGDIBrush::Create(COLORREF colour, int)
{
    Delete();
    handle_ = CreateSolidBrush(colour);
    return handle_;
}

void CGDIBrush::Delete()
{
    if (handle_)
        DeleteObject(std::exchange(handle_, nullptr));
}
