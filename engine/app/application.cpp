/*
 * Holds the current application and the GL attributes in function-local statics, created on first
 * use.
 */
#include "engine/app/application.h"

namespace tf {

namespace {
Application*& current()
{
    static Application* app = nullptr;
    return app;
}
GLContextAttrs& attrs()
{
    static GLContextAttrs a;
    return a;
}
} // namespace

Application* Application::getInstance() { return current(); }

Application::Application() { current() = this; }

Application::~Application()
{
    // A newer application may have replaced this one, and its pointer must stay.
    if (current() == this) current() = nullptr;
}

void Application::setGLContextAttrs(const GLContextAttrs& a) { attrs() = a; }
GLContextAttrs Application::getGLContextAttrs() { return attrs(); }

} // namespace tf
