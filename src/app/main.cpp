#include <QUrl>

#include "tarnelstartup.h"

int main(int argc, char** argv)
{
    return TarnelStartup::run(argc, argv, QUrl(QStringLiteral("qrc:/qml/main.qml")));
}
