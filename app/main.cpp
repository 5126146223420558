#include "app/App.h"
#include "ui/Window1.h"

int main(int argc, char** argv) {
    App app(argc, argv);
    app.BuildNavAreas();
    Window1 window;
    window.show();
    return app.exec();
}
