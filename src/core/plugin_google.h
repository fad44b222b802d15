// PluginGoogle: the phone app's own Google sign-in ("VLMGoogle"). Asked to
// sign in with the server's client id, it lets the player choose an account
// and answers with one of its signals, on the main thread: the id token of
// the account, a cancellation, or a failure with its reason. Only the store
// build has one; a plain build finds none (buscar() is null) and signs in
// with Google through the browser.
#pragma once
#include <string>

#include "motor/base/enchufe.h"
#include "motor/base/senal.h"

namespace velmora {

class PluginGoogle : public motor::Enchufe<PluginGoogle> {
public:
    static constexpr const char* NOMBRE = "VLMGoogle";

    virtual ~PluginGoogle() = default;

    virtual void entrar(const std::string& cliente) = 0;

    motor::Senal<const std::string&> token;  // the chosen account's id token
    motor::Senal<> cancelado;
    motor::Senal<const std::string&> fallo;  // (reason)
};

}  // namespace velmora
