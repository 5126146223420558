#pragma once

class App;

// The application object that the test main of the top floor makes.
App& testApp();
