/*
 * Keeps a competition's evaluation periods and passes each change on to its observers. SetRound
 * creates or updates a period, and AddResult hands a row to an existing one. Observers are called
 * only after the data is stored, but before Reset deletes it.
 */
#include "model/competition.h"

#include <algorithm>

Competition::Competition(int kind_) : kind(kind_) {}

Competition::~Competition()
{
    Clear();
}

void Competition::NotifyEvaluationChanged(CompetitionEvaluation* evaluation)
{
    // The index and the fresh size() keep the loop valid when an observer registers another during
    // the call.
    for (size_t i = 0; i < observers.size(); ++i)
        observers[i]->OnEvaluationChanged(this, evaluation);
}

CompetitionEvaluation* Competition::SetRound(int id, int outcome, int level, const wxDateTime& date)
{
    // operator[] inserts a null pointer for a new id, which the reference then fills in place.
    CompetitionEvaluation*& evaluation = evaluations[id];
    if (evaluation == nullptr)
        evaluation = new CompetitionEvaluation(id);
    CompetitionEvaluation* period = evaluation;
    period->outcome = outcome;
    period->level = level;
    period->date = date;
    NotifyEvaluationChanged(period);
    return period;
}

CompetitionEvaluation* Competition::AddResult(int evaluationId, CompetitionResultEntry* entry)
{
    auto it = evaluations.find(evaluationId);
    if (it == evaluations.end()) {
        delete entry;
        return nullptr;
    }
    CompetitionEvaluation* period = it->second;
    period->Update(entry);
    NotifyEvaluationChanged(period);
    return period;
}

void Competition::Reset()
{
    // Told first, so observers can still read the periods and drop pointers to them.
    for (size_t i = 0; i < observers.size(); ++i)
        observers[i]->OnCompetitionCleared(this);
    Clear();
}

void Competition::Clear()
{
    roundCounter = 1;
    gameCounter = 1;
    for (auto& entry : evaluations)
        delete entry.second;
    evaluations.clear();
}

void Competition::AddObserver(Observer* observer)
{
    observers.push_back(observer);
}

void Competition::RemoveObserver(Observer* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}
