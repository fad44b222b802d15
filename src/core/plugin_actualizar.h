// PluginActualizar: the store's own update service (the app plugin
// "VLMActualizar" of the Android store build). Only that build has one; every
// other build finds none. The start-up scene asks it to check the store and,
// when the store has a newer version, to start the store's update.
#pragma once
#include <string>

#include "motor/base/enchufe.h"
#include "motor/base/senal.h"
#include "motor/base/vida.h"

namespace velmora {

class PluginActualizar : public motor::ConVida, public motor::Enchufe<PluginActualizar> {
public:
    static constexpr const char* NOMBRE = "VLMActualizar";

    ~PluginActualizar() override = default;

    // Checks the store for a newer version; answers with one of the signals.
    virtual void revisar() = 0;
    // Starts the store's update (the store takes over the screen).
    virtual void actualizar() = 0;

    motor::Senal<bool, int> estado;  // (the store has a newer version, its version code)
    motor::Senal<> cancelada;
    motor::Senal<std::string> fallo;  // (reason)

    // The plugin of this build, or none. This build has none unless a platform
    // layer (or a test) installs one.
};

}  // namespace velmora
