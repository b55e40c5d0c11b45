#include "app/MainForm.h"
#include "vcl/controls/Application.h"

int main()
{
    Application->Initialize();
    Application->CreateForm<TForm1>();
    Application->Run();
    return 0;
}
