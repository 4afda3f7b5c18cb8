#pragma once

#include <type_traits>

class CCmdTarget;

// What the document templates need to know of a frame or view class: how to make one, and
// whether an object is of that class or derived from it.
class CRuntimeClass
{
public:
    // A new object of the class, or null when the class cannot be created without arguments.
    CCmdTarget* CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }
    bool IsKindOf(const CCmdTarget* pObject) const { return pObject != nullptr && m_pfnIsKindOf(pObject); }

    // The one descriptor of class T (a CCmdTarget).
    template <class T>
    static const CRuntimeClass* Of()
    {
        static const CRuntimeClass runtimeClass{&Create<T>, &KindOf<T>};
        return &runtimeClass;
    }

    CCmdTarget* (*m_pfnCreateObject)() = nullptr;
    bool (*m_pfnIsKindOf)(const CCmdTarget*) = nullptr;

private:
    template <class T>
    static CCmdTarget* Create()
    {
        if constexpr (std::is_default_constructible_v<T>)
            return new T;
        else
            return nullptr;
    }

    template <class T>
    static bool KindOf(const CCmdTarget* pObject)
    {
        return dynamic_cast<const T*>(pObject) != nullptr;
    }
};

// The descriptor of a class, written where the framework asks for "the class of".
template <class T>
const CRuntimeClass* RuntimeClassOf()
{
    return CRuntimeClass::Of<T>();
}
