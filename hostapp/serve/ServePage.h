// The page of jxtp-host serve (plain HTML and JavaScript), built into the program.
#pragma once

#include <string>

const std::string& ServePageHtml();
