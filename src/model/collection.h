#pragma once

#include <map>
#include <typeinfo>

#include <wx/log.h>
#include <wx/string.h>

#include "model/table.h"

// The name by which FindByName finds a record: a table's host, any other record's name.
inline const wxString& CollectionRecordName(const Table& table)
{
    return table.host;
}

template <class T> const wxString& CollectionRecordName(const T& record)
{
    return record.name;
}

// The records of one kind by integer id, owned, with a name-to-id cache filled on demand.
template <class T> class Collection
{
public:
    Collection() = default;
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;
    ~Collection() { Reset(); }

    void Reset()
    {
        wxLogDebug("Collection<%s>::Reset() deleting %d records.", typeid(T).name(), static_cast<int>(records.size()));
        for (auto& entry : records)
            delete entry.second;
        records.clear();
        nameCache.clear();
    }

    // A new record with that id; null when one exists already.
    T* Add(int id)
    {
        if (records.count(id) != 0)
            return nullptr;
        T* record = new T();
        record->id = id;
        records[id] = record;
        return record;
    }

    T* GetOrCreate(int id)
    {
        auto it = records.find(id);
        if (it != records.end())
            return it->second;
        T* record = new T();
        record->id = id;
        records[id] = record;
        return record;
    }

    bool Remove(int id)
    {
        auto it = records.find(id);
        if (it == records.end())
            return false;
        nameCache.erase(CollectionRecordName(*it->second));
        delete it->second;
        records.erase(it);
        return true;
    }

    // The first record in ascending id with that name. A cached id is trusted only while that
    // record still exists and still has the name.
    T* FindByName(const wxString& name)
    {
        auto cached = nameCache.find(name);
        if (cached != nameCache.end()) {
            auto it = records.find(cached->second);
            if (it != records.end() && CollectionRecordName(*it->second) == name)
                return it->second;
            nameCache.erase(cached);
        }
        for (auto& entry : records) {
            if (CollectionRecordName(*entry.second) == name) {
                nameCache[name] = entry.first;
                return entry.second;
            }
        }
        return nullptr;
    }

    std::map<int, T*> records;
    std::map<wxString, int> nameCache;
};
