// ミトカ勘定プログラム: counts out cash in yen.
#include "Unit2.h"
#include "application.h"

int main(int argc, char *argv[])
{
    mitoka::MitokaApplication application(argc, argv);
    TForm2 window;
    Form2 = &window;
    window.show();
    const int status = application.exec();
    Form2 = nullptr;
    return status;
}
