#ifndef ZQHOVERHANDLER_H
#define ZQHOVERHANDLER_H

#include <QtQuick/private/qquickhoverhandler_p.h>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Qt's hover handler, offered by the component library's module.
 *
 * Adds nothing: QML code imports the library's handlers from one module.
 */
class ZQQUICK_EXPORT ZqHoverHandler : public QQuickHoverHandler
{
    Q_OBJECT

public:
    explicit ZqHoverHandler(QQuickItem* parent = nullptr);
};

#endif // ZQHOVERHANDLER_H
