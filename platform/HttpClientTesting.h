// For the HTTP client's own tests: how the client behaves where libcurl refuses an option, as an
// older or differently built library does. The program never sets it.
#pragma once

#include <functional>

// While set, every option the client is about to give libcurl (its CURLoption number) is shown
// to `refuse` first, and one it returns true for is answered as an option libcurl does not know,
// without reaching libcurl. Empty by default; give {} to end it.
void SetHttpOptionRefusal(std::function<bool(int option)> refuse);
