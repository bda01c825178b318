// The application object as the model sees it, for one test: it knows only the own user. Installed
// as the program's while it lives; the one before is put back after. Header only: a test program
// that includes it links kestro_model.
#pragma once
#include "model/modelapplication.h"
#include "model/user.h"

namespace kestro::test {

class OwnUser : public ModelApplication
{
public:
    OwnUser() : previous(SetModelApplication(this)) {}
    ~OwnUser() override { SetModelApplication(previous); }
    OwnUser(const OwnUser&) = delete;
    OwnUser& operator=(const OwnUser&) = delete;
    const User* GetOwnUser() const override { return &user; }
    User user;

private:
    ModelApplication* previous;
};

} // namespace kestro::test
