// raridi: school office management.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("raridi");
    QApplication::setOrganizationName("TRVO");
    QMainWindow w;
    w.setWindowTitle("raridi");
    w.show();
    return app.exec();
}
