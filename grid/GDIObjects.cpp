/*
 * Makes the solid pens and brushes and deletes them, with the template instantiated for these two
 * handle types.
 */
#include "grid/GDIObjects.h"

#include "platform/gdi/gdi.h"

template <class H>
void CGDIObject<H>::Delete()
{
    // The handle is cleared as it is deleted, so a second Delete does nothing.
    if (handle_)
        DeleteObject(std::exchange(handle_, nullptr));
}

template class CGDIObject<HPEN>;
template class CGDIObject<HBRUSH>;

HPEN CGDIPenEx::Create(COLORREF colour, int width) { return Keep(CreatePen(PS_SOLID, width, colour)); }

HBRUSH CGDIBrush::Create(COLORREF colour, int) { return Keep(CreateSolidBrush(colour)); }
