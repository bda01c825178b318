#pragma once

class User;

// What the model reads from the application object: the logged-in user's own record.
class ModelApplication
{
public:
    virtual ~ModelApplication() = default;
    virtual const User* GetOwnUser() const = 0;
};

// Installs `application` (null to remove it) and returns the one installed before.
ModelApplication* SetModelApplication(ModelApplication* application);
ModelApplication* GetModelApplication();

// The own user through the installed application object; null without one.
const User* ModelOwnUser();
