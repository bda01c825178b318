#pragma once

#include <map>
#include <vector>

#include <wx/datetime.h>

#include "model/competitionevaluation.h"

// The results of one competition kind (1 pairs, 2 Butler): its evaluation periods by id.
class Competition
{
public:
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void OnEvaluationChanged(Competition* competition, CompetitionEvaluation* evaluation) = 0;
        virtual void OnCompetitionCleared(Competition* competition) = 0;
    };

    explicit Competition(int kind);
    ~Competition();
    Competition(const Competition&) = delete;
    Competition& operator=(const Competition&) = delete;

    // The period with that id, created when missing, with the new values; observers are told.
    CompetitionEvaluation* SetRound(int id, int outcome, int level, const wxDateTime& date);
    // Takes ownership of `entry`; null (entry deleted, nothing told) when the period is unknown.
    CompetitionEvaluation* AddResult(int evaluationId, CompetitionResultEntry* entry);
    // Tells the observers, then deletes every period.
    void Reset();
    // Deletes every period without telling anyone.
    void Clear();

    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);

    int kind;
    int roundCounter = 1;
    int gameCounter = 1;
    std::map<int, CompetitionEvaluation*> evaluations;
    std::vector<Observer*> observers;

private:
    void NotifyEvaluationChanged(CompetitionEvaluation* evaluation);
};
