/*
 * Stores metafile objects under the slot numbers that select and delete records refer to, keeping
 * freed numbers in an ordered set so that the lowest is reused first.
 */
#pragma once

#include "platform/hyperview/picture/GdiCanvas.h"
#include "platform/hyperview/picture/PictureLimits.h"

#include <set>
#include <vector>

// The object table of a standard metafile: a new object takes the lowest free slot.
class GdiObjectTable
{
public:
    void create(GdiObject object)
    {
        int slot;
        if (!m_free.empty()) {
            slot = *m_free.begin();
            m_free.erase(m_free.begin());
        } else if (m_objects.size() < size_t(PictureLimits::kMaxObjects)) {
            slot = int(m_objects.size());
            m_objects.emplace_back();
        } else {
            return;
        }
        m_objects[size_t(slot)] = std::move(object);
    }

    // Gives null for a freed slot as for one out of range. The pointer holds until the next
    // create, which may move the vector's storage.
    const GdiObject *find(int slot) const
    {
        if (slot < 0 || size_t(slot) >= m_objects.size() || m_free.count(slot))
            return nullptr;
        return &m_objects[size_t(slot)];
    }

    void remove(int slot)
    {
        // Deleting a slot twice does nothing the second time.
        if (find(slot)) {
            m_objects[size_t(slot)] = std::monostate();
            m_free.insert(slot);
        }
    }

private:
    std::vector<GdiObject> m_objects;
    std::set<int> m_free;
};
