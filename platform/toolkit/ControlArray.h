/*
 * Keeps non-owned control pointers in a map ordered by index; adding at a used index replaces the
 * pointer without deleting the old control.
 */
#pragma once

#include <map>

// A control array: controls under the original's indices, with gaps allowed.
template <typename Control>
class ControlArray
{
public:
    void add(int index, Control *control) { m_controls[index] = control; }
    Control *operator[](int index) const
    {
        // find() leaves gaps as they are, where the map's own operator[] would insert a null
        // entry.
        auto it = m_controls.find(index);
        return it == m_controls.end() ? nullptr : it->second;
    }
    bool contains(int index) const { return m_controls.count(index) != 0; }
    auto begin() const { return m_controls.begin(); }
    auto end() const { return m_controls.end(); }

private:
    std::map<int, Control *> m_controls;
};
