// A reflected field of a component, private ones included, by its declared name and type: tests
// read and set component state through the same list the scene loader and the state dump use.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/Component.h"
#include "platform/Reflect.h"

namespace salon::test {

// A missing component or field fails the test and yields a stand-in value.
template <class T>
T& FieldOf(Component* c, std::string_view name) {
    const FieldDesc* f = c ? c->Type().FindField(name) : nullptr;
    if (!f) {
        ADD_FAILURE() << (c ? c->Type().name : "no component") << " declares no field " << name;
        static T dummy{};
        return dummy;
    }
    return *static_cast<T*>(f->access(c));
}
template <class T>
T& FieldOf(Component& c, std::string_view name) {
    return FieldOf<T>(&c, name);
}

}  // namespace salon::test
