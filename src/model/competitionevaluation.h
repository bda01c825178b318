#pragma once

#include <map>
#include <vector>

#include <wx/datetime.h>

#include "model/competitionresultentry.h"

// One evaluation period of a competition with its outcome and its result rows.
// outcome: -99 not yet evaluated, 1 promotion, 0 no change, -1 degradation, -2 evaluated without text.
class CompetitionEvaluation
{
public:
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void OnResultChanged(CompetitionEvaluation* evaluation, CompetitionResultEntry* entry) = 0;
    };

    explicit CompetitionEvaluation(int id);
    ~CompetitionEvaluation();
    CompetitionEvaluation(const CompetitionEvaluation&) = delete;
    CompetitionEvaluation& operator=(const CompetitionEvaluation&) = delete;

    // Rows are keyed 1000000000 + sequence, or by result id when the sequence is 0.
    static int RowKey(const CompetitionResultEntry& entry);

    // Takes ownership of `entry`: stores it under a new key, or copies it over the stored row and
    // deletes it. Tells the observers; returns the stored row.
    CompetitionResultEntry* Update(CompetitionResultEntry* entry);
    int GetCount() const;
    int SumFlag() const;
    void Clear();

    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);

    int id;
    int outcome = -99;
    int level = 0;
    wxDateTime date;
    std::map<int, CompetitionResultEntry*> entries;
    std::vector<Observer*> observers;
};
