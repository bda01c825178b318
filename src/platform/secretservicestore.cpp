/*
 * Keeps passwords in the desktop's secret service through libsecret, making its asynchronous calls
 * look synchronous with a time limit. Store, Lookup and Remove each pass Run a lambda that starts
 * the call; Run turns a private main context until Finished has filled in the Operation or time is
 * up. The caller then owns the returned Operation and deletes it, directly or through Failed.
 */
#include "platform/secretservicestore.h"

#include <libsecret/secret.h>
#include <wx/log.h>

#include <cstring>

namespace {

const SecretSchema* Schema()
{
    // Built once and kept for the life of the program, so the pointer and the name stay valid. The
    // zeroed memory also ends the attribute list, which stops at the first entry without a name.
    static SecretSchema schema = [] {
        SecretSchema s;
        std::memset(&s, 0, sizeof s);
        s.name = "org.kestrovane.Password";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "account";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

enum class Kind { Store, Lookup, Remove };

// One asynchronous call. When the caller gave up waiting, the callback frees it.
struct Operation {
    // Selects the finish function in Finished, which must match the call that was started.
    Kind kind;
    bool done = false;
    bool abandoned = false;
    bool ok = false;
    gchar* password = nullptr;
    GError* error = nullptr;

    ~Operation()
    {
        if (password)
            secret_password_free(password);
        if (error)
            g_error_free(error);
    }
};

void Finished(GObject*, GAsyncResult* result, gpointer data)
{
    auto* op = static_cast<Operation*>(data);
    switch (op->kind) {
    case Kind::Store:
        op->ok = secret_password_store_finish(result, &op->error);
        break;
    case Kind::Lookup:
        op->password = secret_password_lookup_finish(result, &op->error);
        // A lookup that finds nothing returns null without an error, so the error and not the
        // password tells whether the call worked.
        op->ok = op->error == nullptr;
        break;
    case Kind::Remove:
        // False without an error means that nothing matched; Remove relies on this difference.
        op->ok = secret_password_clear_finish(result, &op->error);
        break;
    }
    op->done = true;
    // Run has already returned null by then, so no one else holds the operation.
    if (op->abandoned)
        delete op;
}

gboolean TimedOut(gpointer data)
{
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}

// Starts the call on a private main context and waits for it, at most timeoutMs (plus a short
// grace for the cancellation to arrive). Returns the finished operation or null on time-out.
template <typename Start> Operation* Run(Kind kind, int timeoutMs, Start start)
{
    GMainContext* context = g_main_context_new();
    // libsecret delivers its callback to the context that is the thread's default when the call
    // starts, so this must come before start. Turning only this context keeps the program's other
    // events from being handled during the wait.
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    auto* op = new Operation;
    op->kind = kind;
    start(cancellable, op);

    bool expired = false;
    GSource* timer = g_timeout_source_new(timeoutMs);
    g_source_set_callback(timer, TimedOut, &expired, nullptr);
    g_source_attach(timer, context);
    // Each iteration may block; the timer sits on the same context and wakes it, so the loop ends
    // even if no answer comes.
    while (!op->done && !expired)
        g_main_context_iteration(context, TRUE);
    // The timer holds the address of a local variable and must not outlive this function.
    g_source_destroy(timer);
    g_source_unref(timer);

    if (!op->done) {
        // Cancelling normally makes the callback arrive soon with a "cancelled" error. The
        // operation then counts as finished and is returned with that error, not as null. With a
        // limit of 3000 ms the whole wait is about 3500 ms at most.
        g_cancellable_cancel(cancellable);
        bool graceOver = false;
        GSource* grace = g_timeout_source_new(500);
        g_source_set_callback(grace, TimedOut, &graceOver, nullptr);
        g_source_attach(grace, context);
        while (!op->done && !graceOver)
            g_main_context_iteration(context, TRUE);
        g_source_destroy(grace);
        g_source_unref(grace);
    }
    g_main_context_pop_thread_default(context);
    g_object_unref(cancellable);
    g_main_context_unref(context);

    if (!op->done) {
        // Not deleted here, because the pending call still holds the pointer.
        op->abandoned = true;
        return nullptr;
    }
    return op;
}

// Takes over op and deletes it; null stands for a time-out. The log line names the account key but
// never the password.
CredentialStore::Result Failed(const char* what, const wxString& key, Operation* op)
{
    if (!op)
        wxLogWarning("Credential store: %s for account %s timed out", what, key);
    else
        wxLogWarning("Credential store: %s for account %s failed: %s", what, key,
                     wxString::FromUTF8(op->error ? op->error->message : "unknown error"));
    delete op;
    return CredentialStore::Result::Unavailable;
}

} // namespace

SecretServiceCredentialStore::SecretServiceCredentialStore(int timeoutMs) : m_timeoutMs(timeoutMs) {}

const char* SecretServiceCredentialStore::SchemaName()
{
    return Schema()->name;
}

CredentialStore::Result SecretServiceCredentialStore::Store(const wxString& key, const wxString& secret)
{
    // The buffers are named locals so that the pointers given to libsecret stay valid until Run
    // returns.
    const wxScopedCharBuffer k = key.utf8_str();
    const wxScopedCharBuffer s = secret.utf8_str();
    const wxString labelText = "Kestrovane account " + key; // the buffer below points into it
    const wxScopedCharBuffer label = labelText.utf8_str();
    Operation* op = Run(Kind::Store, m_timeoutMs, [&](GCancellable* c, Operation* o) {
        // The account attribute is what Lookup and Remove search by; the label is only for
        // display. The final null ends the list of attribute names and values.
        secret_password_store(Schema(), SECRET_COLLECTION_DEFAULT, label.data(), s.data(), c, Finished, o, "account",
                              k.data(), nullptr);
    });
    if (!op || !op->ok)
        return Failed("store", key, op);
    delete op;
    return Result::Ok;
}

CredentialStore::Result SecretServiceCredentialStore::Lookup(const wxString& key, wxString& secret)
{
    secret.clear();
    const wxScopedCharBuffer k = key.utf8_str();
    Operation* op = Run(Kind::Lookup, m_timeoutMs, [&](GCancellable* c, Operation* o) {
        secret_password_lookup(Schema(), c, Finished, o, "account", k.data(), nullptr);
    });
    if (!op || !op->ok)
        return Failed("lookup", key, op);
    // A locked collection also answers with nothing: the password is then asked again.
    Result result = Result::NotFound;
    if (op->password) {
        // Copied into the caller's string before the operation frees its own password.
        secret = wxString::FromUTF8(op->password);
        result = Result::Ok;
    }
    delete op;
    return result;
}

CredentialStore::Result SecretServiceCredentialStore::Remove(const wxString& key)
{
    const wxScopedCharBuffer k = key.utf8_str();
    Operation* op = Run(Kind::Remove, m_timeoutMs, [&](GCancellable* c, Operation* o) {
        secret_password_clear(Schema(), c, Finished, o, "account", k.data(), nullptr);
    });
    if (!op)
        return Failed("remove", key, op);
    // Only an error counts as a failure here; testing ok, as Store does, would report a missing
    // entry as Unavailable instead of NotFound.
    if (op->error)
        return Failed("remove", key, op);
    Result result = op->ok ? Result::Ok : Result::NotFound;
    delete op;
    return result;
}
