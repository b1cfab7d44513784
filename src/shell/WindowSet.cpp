/*
 * Creates and destroys every application window as one set. Each kWindowSet entry pairs a create
 * function, which builds the window and stores it in its global pointer, with a destroy function
 * that deletes it and sets the pointer back to null. CreateWindowSet starts the input guard,
 * creates the windows in table order, records them in instances and shows only the access window.
 * DestroyWindowSet deletes them in reverse order, empties the list and then stops the guard.
 */
#include "shell/WindowSet.h"

#include <type_traits>

#include <QWidget>

#include "common/InputGuard.h"
#include "pay/TfrmMenuPagamenti.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "pay/TfrmRiepPagamenti.h"
#include "pay/TfrmStatistiche.h"
#include "register/TfrmCalendario.h"
#include "register/TfrmExpLavori.h"
#include "register/TfrmLavIncompleti.h"
#include "register/TfrmLavori.h"
#include "register/TfrmMenuLavori.h"
#include "register/TfrmStampaLavoro.h"
#include "register/TfrmTrovaLavori.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmIstruzioni.h"
#include "shell/TfrmPassword.h"
#include "shell/TfrmSplash.h"
#include "workers/TfrmAllegaCartella.h"
#include "workers/TfrmAnteprimaIstruttore.h"
#include "workers/TfrmCarta.h"
#include "workers/TfrmCodFisc.h"
#include "workers/TfrmDaRinnovare.h"
#include "workers/TfrmExpIstruttori.h"
#include "workers/TfrmIban.h"
#include "workers/TfrmIstruttori.h"
#include "workers/TfrmPartitaIva.h"
#include "workers/TfrmStampaIstruttore.h"
#include "workers/TfrmTrovaIstruttori.h"

namespace {

struct Registration
{
    QWidget* (*create)();
    void (*destroy)();
};

// One registration per global instance: creates the window into it, and
// deletes it again.
template <auto& Instance>
Registration Window()
{
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(Instance)>>;
    // T is the type the global points to, so Window<frmInfo> builds a TfrmInfo with no arguments;
    // the assignment's value is the new pointer, which goes into the list.
    return {[]() -> QWidget* { return Instance = new T; },
            [] {
                // delete on a null pointer does nothing, so a destroy after an earlier one is
                // harmless, and the reset lets other code see the window as gone.
                delete Instance;
                Instance = nullptr;
            }};
}

// Creation order; the first one is the access window.
const Registration kWindowSet[] = {
    Window<frmPassword>(),
    Window<frmAvvio>(),
    Window<frmCambiaPassword>(),
    Window<frmGuida>(),
    Window<frmInfo>(),
    Window<frmSplash>(),
    Window<frmIstruttori>(),
    Window<frmMenuLavori>(),
    Window<frmLavori>(),
    Window<frmMenuPagamenti>(),
    Window<frmPartitaIva>(),
    Window<frmCodFisc>(),
    Window<frmCarta>(),
    Window<frmIban>(),
    Window<frmAllegaCartella>(),
    Window<frmTrovaIstruttori>(),
    Window<frmDaRinnovare>(),
    Window<frmExpIstruttori>(),
    Window<frmStampaIstruttore>(),
    Window<frmAnteprimaIstruttore>(),
    Window<frmCalendario>(),
    Window<frmLavIncompleti>(),
    Window<frmStampaLavoro>(),
    Window<frmTrovaLavori>(),
    Window<frmExpLavori>(),
    Window<frmIstruzioni>(),
    Window<frmMenuRiepilogoPagamenti>(),
    Window<frmStatistiche>(),
    Window<frmRiepPagamenti>(),
};

// The created windows in creation order; the list only holds pointers and is emptied after the
// windows are deleted.
QList<QWidget*> instances;

} // namespace

void CreateWindowSet()
{
    StartInputGuard();
    for (const Registration& r : kWindowSet)
        instances.append(r.create());
    // Only the access window is shown; the others stay hidden until code shows them.
    frmPassword->show();
}

void DestroyWindowSet()
{
    // Reverse order: frmPassword, created first, is deleted last.
    for (auto it = std::rbegin(kWindowSet); it != std::rend(kWindowSet); ++it)
        it->destroy();
    instances.clear();
    StopInputGuard();
}

// Returns the list by value, so later changes to it don't reach the caller's copy.
QList<QWidget*> WindowSetInstances() { return instances; }
