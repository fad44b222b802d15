// CapturaLog: collects the log lines of a level and above while it lives (or
// until soltar()), in place of the normal output. Lines can come from any
// thread that logs, so the list is guarded.
#pragma once
#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/log.h"

namespace prueba {

class CapturaLog {
public:
    // minimo = AVISO keeps warnings and errors; ERROR keeps errors only.
    explicit CapturaLog(motor::NivelLog minimo = motor::NivelLog::INFO) {
        motor::poner_gancho_log([this, minimo](motor::NivelLog nivel, std::string_view linea) {
            if (nivel < minimo) return;
            std::lock_guard<std::mutex> l(_mutex);
            _lineas.emplace_back(linea);
        });
    }
    ~CapturaLog() { soltar(); }
    CapturaLog(const CapturaLog&) = delete;
    CapturaLog& operator=(const CapturaLog&) = delete;

    // Gives the output back now; the lines caught so far stay.
    void soltar() {
        if (!_puesto) return;
        motor::poner_gancho_log(nullptr);
        _puesto = false;
    }

    // Forgets the lines caught so far.
    void vaciar() {
        std::lock_guard<std::mutex> l(_mutex);
        _lineas.clear();
    }

    std::vector<std::string> lineas() const {
        std::lock_guard<std::mutex> l(_mutex);
        return _lineas;
    }
    // Lines equal to `linea`.
    int contar(std::string_view linea) const {
        std::lock_guard<std::mutex> l(_mutex);
        return static_cast<int>(std::count(_lineas.begin(), _lineas.end(), linea));
    }
    // Lines that begin with `prefijo`.
    int contar_prefijo(std::string_view prefijo) const {
        std::lock_guard<std::mutex> l(_mutex);
        return static_cast<int>(std::count_if(_lineas.begin(), _lineas.end(), [&](const std::string& s) {
            return std::string_view(s).substr(0, prefijo.size()) == prefijo;
        }));
    }
    // Whether some line holds `trozo`.
    bool contiene(std::string_view trozo) const {
        std::lock_guard<std::mutex> l(_mutex);
        return std::any_of(_lineas.begin(), _lineas.end(),
                           [&](const std::string& s) { return s.find(trozo) != std::string::npos; });
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lineas;
    bool _puesto = true;
};

}  // namespace prueba
