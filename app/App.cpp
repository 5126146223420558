#include "app/App.h"

#include "app/NavAreas.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kestrun"));
    setApplicationVersion(QStringLiteral("1.0.0"));
}

App::~App() = default;

App& App::instance() {
    return *static_cast<App*>(QCoreApplication::instance());
}

void App::BuildNavAreas() {
    navAreas = navAreaLabels();
}
