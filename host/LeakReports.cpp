#include "host/LeakReports.h"

#ifdef BUBBLESEA_SANITIZED
#include <dlfcn.h>
#include <link.h>
#endif

namespace host {

void keepLibrariesForLeakReports() {
#ifdef BUBBLESEA_SANITIZED
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            // NOLOAD finds the library already loaded; NODELETE keeps it past dlclose.
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace host
