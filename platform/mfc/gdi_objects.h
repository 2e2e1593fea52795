// The class library's wrappers of GDI objects: a CGdiObject holds one object handle (or none) and
// deletes the object when it is destroyed.
#pragma once

#include "platform/gdi/gdi.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Takes over the object; FALSE for a null handle. The object held so far, if any, is not deleted.
    BOOL Attach(HGDIOBJ object);
    // Gives the object up without deleting it.
    HGDIOBJ Detach();
    // Deletes the object held; FALSE when none is held.
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    HGDIOBJ m_hObject = nullptr;
};

class CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
