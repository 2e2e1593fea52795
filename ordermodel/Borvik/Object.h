// The root of the order-model records and of the Borvik containers.
#pragma once

namespace Borvik {

// Every record and container is deleted through this base and copies itself onto the heap. A class
// overrides Clone or Copy; both answer a new, independent object that the caller owns and deletes
// through Object, or NULL where the class cannot copy itself.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;

    // The base cannot copy itself: NULL.
    virtual Object* Clone() const { return nullptr; }
    // What Clone answers, unless a class overrides it.
    virtual Object* Copy() const { return Clone(); }

protected:
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

// The Clone of an object as its own class; NULL for NULL or when the class cannot copy itself.
template <class T>
T* CloneOf(const T* object)
{
    if (!object)
        return nullptr;
    Object* copy = object->Clone();
    T* typed = dynamic_cast<T*>(copy);
    if (!typed)
        delete copy;
    return typed;
}

}  // namespace Borvik
