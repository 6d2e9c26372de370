#pragma once
// Control arrays of the original design (`Manual1_check(3)`, `Bois(0)`): every
// member carries the array's design name as its object name and its index in the
// dynamic property "index".

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace talverne {

inline void set_array_member(QObject* member, const QString& name, int index)
{
    member->setObjectName(name);
    member->setProperty("index", index);
}

inline int array_index(const QObject* member) { return member->property("index").toInt(); }

// The member `name`(index) among the descendants of `parent`, or null.
template <class T>
T* array_member(const QObject* parent, const QString& name, int index)
{
    for (T* m : parent->findChildren<T*>(name)) {
        if (m->property("index").isValid() && m->property("index").toInt() == index)
            return m;
    }
    return nullptr;
}

}  // namespace talverne
