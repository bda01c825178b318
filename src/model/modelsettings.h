#pragma once

// The per-run values of the settings object that the model reads. The settings object
// implements this and installs itself; without one the model sees the values of a fresh
// connection (no activity, server version 0, level caps 12).
class ModelSettings
{
public:
    virtual ~ModelSettings() = default;
    // The type of `CurrentActivity`, an `ActivityType`.
    virtual int GetCurrentActivityType() const = 0;
    virtual int GetServerVersionNumber() const = 0;
    // `MaxLevel` of scoring-method index 1 or 2.
    virtual int GetMaxLevel(int index) const = 0;
};

// Installs `settings` (null to remove it) and returns the one installed before.
ModelSettings* SetModelSettings(ModelSettings* settings);
ModelSettings* GetModelSettings();

// The values through the installed settings, or the fresh-connection defaults.
int ModelCurrentActivityType();
int ModelServerVersionNumber();
int ModelMaxLevel(int index);
