/*
 * Stores the result rows of one period by key, so a row sent again replaces the earlier one
 * instead of adding to the count. Rows belong to the period and are deleted with it; observers are
 * only referenced.
 */
#include "model/competitionevaluation.h"

#include <algorithm>

CompetitionEvaluation::CompetitionEvaluation(int id_) : id(id_) {}

CompetitionEvaluation::~CompetitionEvaluation()
{
    Clear();
}

int CompetitionEvaluation::RowKey(const CompetitionResultEntry& entry)
{
    // Sequence 5 gives key 1000000005, which keeps sequence keys apart from small result ids.
    if (entry.sequence == 0)
        return entry.resultId;
    // Wraps instead of overflowing for a sequence the server should never send.
    return static_cast<int>(1000000000u + static_cast<unsigned>(entry.sequence));
}

CompetitionResultEntry* CompetitionEvaluation::Update(CompetitionResultEntry* entry)
{
    if (entry == nullptr)
        return nullptr;
    // An existing row is overwritten in place, so pointers to it stay valid. The entry passed in
    // must be a separate object, as it is deleted after the copy.
    CompetitionResultEntry*& stored = entries[RowKey(*entry)];
    if (stored == nullptr)
        stored = entry;
    else {
        *stored = *entry;
        delete entry;
    }
    CompetitionResultEntry* row = stored;
    for (size_t i = 0; i < observers.size(); ++i)
        observers[i]->OnResultChanged(this, row);
    return row;
}

int CompetitionEvaluation::GetCount() const
{
    return static_cast<int>(entries.size());
}

int CompetitionEvaluation::SumFlag() const
{
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.second->counted; }));
}

void CompetitionEvaluation::Clear()
{
    for (auto& entry : entries)
        delete entry.second;
    entries.clear();
}

void CompetitionEvaluation::AddObserver(Observer* observer)
{
    observers.push_back(observer);
}

void CompetitionEvaluation::RemoveObserver(Observer* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}
