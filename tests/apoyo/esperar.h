// esperar_hasta: runs `paso` (pump a queue, step a tree) with a short pause in
// between until `cond` holds; false when `segundos` of real time pass first.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace prueba {

inline bool esperar_hasta(const std::function<bool()>& cond, const std::function<void()>& paso, double segundos,
                          std::chrono::milliseconds pausa = std::chrono::milliseconds(1)) {
    auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        paso();
        std::this_thread::sleep_for(pausa);
    }
    return true;
}

}  // namespace prueba
