// Lifetime tokens. An object that derives from ConVida hands out weak tokens;
// a listener, callback or handle bound to such a token is never used once the
// object is gone. Ref<T> is a handle that can be tested safely after the object
// it named was destroyed.
#pragma once
#include <memory>

namespace motor {

using TestigoVida = std::weak_ptr<const void>;

class ConVida {
public:
    ConVida() : _vida(std::make_shared<char>(0)) {}
    ConVida(const ConVida&) : _vida(std::make_shared<char>(0)) {}
    ConVida& operator=(const ConVida&) { return *this; }
    virtual ~ConVida() = default;

    TestigoVida vida() const { return _vida; }

protected:
    // Ends the token early (before destruction), e.g. when an object is closed.
    void terminar_vida() { _vida = std::make_shared<char>(0); }

private:
    std::shared_ptr<const void> _vida;
};

inline bool vivo(const TestigoVida& t) { return !t.expired(); }

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : _p(p), _vida(p ? p->vida() : TestigoVida{}) {}
    template <class U>
    Ref(const Ref<U>& o) : _p(o.get()), _vida(o.testigo()) {}

    // The object, or nullptr once it is gone.
    T* get() const { return (_p && !_vida.expired()) ? _p : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool valido() const { return get() != nullptr; }
    const TestigoVida& testigo() const { return _vida; }
    void reiniciar() { _p = nullptr; _vida.reset(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T* _p = nullptr;
    TestigoVida _vida;
};

// True while the object a handle names is alive; safe on a freed object.
template <class T>
bool es_valido(const Ref<T>& r) { return r.valido(); }

}  // namespace motor
