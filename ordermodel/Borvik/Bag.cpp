/*
 * Builds the unordered containers on Container's Append and CloneInto, so the position argument is
 * ignored and each Clone fills a new container of its own type.
 */
#include "ordermodel/Borvik/Bag.h"

#include <new>

namespace Borvik {

Object* Bag::Clone() const { return CloneInto(new (std::nothrow) Bag(kCloneCapacity), CloneCapacity()); }

int Bag::InsertAt(Object* element, Index, int copy) { return Append(element, copy); }

int Bag::Add(Object* element, Index position, int copy) { return InsertAt(element, position, copy); }

Object* O_Bag::Clone() const { return CloneInto(new (std::nothrow) O_Bag(kCloneCapacity), CloneCapacity()); }

Object* SetContainer::Clone() const
{
    return CloneInto(new (std::nothrow) SetContainer(kCloneCapacity), CloneCapacity());
}

int SetContainer::InsertAt(Object* element, Index, int copy)
{
    // Compares addresses, not contents; null counts as an element, so a second null is refused
    // too.
    if (IndexOf(element) >= 0)
        return 0;
    return Append(element, copy);
}

int SetContainer::Add(Object* element, Index position, int copy) { return InsertAt(element, position, copy); }

}  // namespace Borvik
