/*
 * Generates four small classes from one macro, each holding a single value that is set at
 * construction and has no setter. create() and clone() both return autoreleased objects, so a
 * caller that wants to keep one must retain it.
 */
#pragma once
// Reference-counted boxed numbers and booleans.
#include "base/DataVisitor.h"
#include "base/Ref.h"

namespace e2d {

// acceptVisitor has to be expanded inside each class: visit is chosen by the static type of this,
// so a shared base could not reach the matching overload.
#define E2D_LEGACY_NUMBER_CLASS(__CLASS__, __TYPE__)                                    \
    class __CLASS__ : public Ref, public Clonable {                                     \
    public:                                                                             \
        explicit __CLASS__(__TYPE__ v) : _value(v) {}                                   \
        __TYPE__ getValue() const { return _value; }                                    \
        static __CLASS__* create(__TYPE__ v)                                            \
        {                                                                               \
            __CLASS__* p = new __CLASS__(v);                                            \
            p->autorelease();                                                           \
            return p;                                                                   \
        }                                                                               \
        virtual void acceptVisitor(DataVisitor& visitor) { visitor.visit(this); }       \
        __CLASS__* clone() const override { return __CLASS__::create(_value); }         \
                                                                                        \
    private:                                                                            \
        __TYPE__ _value;                                                                \
    };

// __Dictionary uses this class to hand out integer keys in allKeys and to recognise them in
// removeObjectsForKeys.
E2D_LEGACY_NUMBER_CLASS(__Integer, int)
E2D_LEGACY_NUMBER_CLASS(__Float, float)
E2D_LEGACY_NUMBER_CLASS(__Double, double)
E2D_LEGACY_NUMBER_CLASS(__Bool, bool)

#undef E2D_LEGACY_NUMBER_CLASS

} // namespace e2d
