/*
 * Keeps the two objects through which the model reaches settings and application, each in one
 * process-wide pointer. The setters only swap the pointer and delete nothing, so the installer
 * keeps ownership and can put the returned predecessor back. The reading functions test for null,
 * so the model also works with nothing installed.
 */
#include "model/modelapplication.h"
#include "model/modelsettings.h"
#include "model/userstates.h"

namespace {
ModelSettings* g_settings = nullptr;
ModelApplication* g_application = nullptr;
} // namespace

ModelSettings* SetModelSettings(ModelSettings* settings)
{
    ModelSettings* previous = g_settings;
    g_settings = settings;
    return previous;
}

ModelSettings* GetModelSettings()
{
    return g_settings;
}

int ModelCurrentActivityType()
{
    return g_settings != nullptr ? g_settings->GetCurrentActivityType() : ACTIVITY_NONE;
}

int ModelServerVersionNumber()
{
    return g_settings != nullptr ? g_settings->GetServerVersionNumber() : 0;
}

int ModelMaxLevel(int index)
{
    // The fallback cap is the same for every index.
    return g_settings != nullptr ? g_settings->GetMaxLevel(index) : 12;
}

ModelApplication* SetModelApplication(ModelApplication* application)
{
    ModelApplication* previous = g_application;
    g_application = application;
    return previous;
}

ModelApplication* GetModelApplication()
{
    return g_application;
}

const User* ModelOwnUser()
{
    return g_application != nullptr ? g_application->GetOwnUser() : nullptr;
}
